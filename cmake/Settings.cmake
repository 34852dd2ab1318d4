# Settings of the build: values the engine needs at compile time that a distributor may change.
# They become the generated header qor_build_settings.h.
configure_file(${PROJECT_SOURCE_DIR}/cmake/qor_build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/qor_build_settings.h @ONLY)
