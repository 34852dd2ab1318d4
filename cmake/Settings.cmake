# Settings of the build: values the engine needs at compile time that a distributor may change.
# They become the generated header qor_build_settings.h.

# The key-stream scrambler: data scrambled with one seed and multiplier can only be read back
# with the same pair, so the data tools and the engine must be built with the same values.
set(QOR_SCRAMBLER_SEED "0x6a09e667f3bcc909" CACHE STRING "Scrambler seed S0 (unsigned 64-bit)")
set(QOR_SCRAMBLER_MULTIPLIER "0x5851f42d" CACHE STRING "Scrambler multiplier M (below 2^32)")

# The key string of each kind of scrambled data (8 to 11 printable characters).
set(QOR_KEY_SPRITE_SEQUENCE "kev47358" CACHE STRING "Scrambler key of sprite sequences (.osb)")
set(QOR_KEY_SCROLL_MAP "drumpa34685" CACHE STRING "Scrambler key of scroll maps (.scb)")
set(QOR_KEY_OBJECT_SET "wim58137" CACHE STRING "Scrambler key of object sets (.stb)")
set(QOR_KEY_BITMAP_FONT "hoy71463" CACHE STRING "Scrambler key of bitmap fonts (.bfb)")
set(QOR_KEY_SOUND_BANK "pal63824" CACHE STRING "Scrambler key of the sound bank (.bisar)")
set(QOR_KEY_TEXT_TABLE "qzw19880512" CACHE STRING "Scrambler key of text tables (.ttb)")
set(QOR_KEY_SAVE_FIRST "hN3sLcV8" CACHE STRING "First scrambler key of save images")
set(QOR_KEY_SAVE_SECOND "Rk4PmWq7" CACHE STRING "Second scrambler key of save images")

configure_file(${PROJECT_SOURCE_DIR}/cmake/qor_build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/qor_build_settings.h @ONLY)
