# The system fonts folder beside every program of the build: links under the file names that the
# font engine tries, in its order, to fonts of Debian's fonts-noto-cjk and fonts-dejavu-core
# packages (scripts/install-deps.sh installs both). A link whose font is missing opens nothing,
# and the font engine goes on to the next name.
set(QOR_FONT_CJK "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc" CACHE FILEPATH
    "CJK font (Japanese, Chinese, Korean) behind meiryo.ttc and msgothic.ttc")
set(QOR_FONT_LATIN "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
    "Latin font behind ARIALUNI.TTF")

set(qor_system_fonts_folder ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Fonts)
file(MAKE_DIRECTORY ${qor_system_fonts_folder})
foreach(entry IN ITEMS "meiryo.ttc=${QOR_FONT_CJK}" "ARIALUNI.TTF=${QOR_FONT_LATIN}" "msgothic.ttc=${QOR_FONT_CJK}")
  string(FIND "${entry}" "=" split)
  string(SUBSTRING "${entry}" 0 ${split} name)
  math(EXPR split "${split} + 1")
  string(SUBSTRING "${entry}" ${split} -1 target)
  file(REMOVE ${qor_system_fonts_folder}/${name})
  file(CREATE_LINK ${target} ${qor_system_fonts_folder}/${name} SYMBOLIC)
endforeach()
