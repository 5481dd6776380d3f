# Writes the GResource manifest of everything the program embeds: every file of the built
# interface (compressed) and the application icon in the icon-theme layout that
# GtkApplication looks up under its resource base path. The manifest is rewritten only when
# the list changes, so an unchanged interface build does not recompile the resources.
#
# Inputs: UI_DIST (the Vite output folder), ICON_DIR (data/icons), OUTPUT (manifest path).

if(NOT EXISTS "${UI_DIST}/index.html")
  message(FATAL_ERROR "No built interface in ${UI_DIST}: run `npm run build` (or `make build`) first.")
endif()

function(xml_escape text out_var)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

set(manifest "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n")
string(APPEND manifest "  <gresource prefix=\"/com/quorvel/quorvelcrm/ui\">\n")
file(GLOB_RECURSE ui_files LIST_DIRECTORIES false RELATIVE "${UI_DIST}" "${UI_DIST}/*")
list(SORT ui_files)
foreach(file IN LISTS ui_files)
  xml_escape("${file}" escaped)
  string(APPEND manifest "    <file compressed=\"true\">${escaped}</file>\n")
endforeach()
string(APPEND manifest "  </gresource>\n")

set(icon_name "com.quorvel.quorvelcrm")
string(APPEND manifest "  <gresource prefix=\"/com/quorvel/quorvelcrm/icons\">\n")
string(APPEND manifest
       "    <file alias=\"scalable/apps/${icon_name}.svg\" compressed=\"true\">${icon_name}.svg</file>\n")
foreach(size 32 128 256)
  string(APPEND manifest
         "    <file alias=\"${size}x${size}/apps/${icon_name}.png\">${icon_name}-${size}.png</file>\n")
endforeach()
string(APPEND manifest "  </gresource>\n</gresources>\n")

file(WRITE "${OUTPUT}.new" "${manifest}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
