# The program in the browser: zelvano.js and zelvano.wasm, and around them
# the static site in ${CMAKE_BINARY_DIR}/site/ that any web server can
# serve: the page (index.html), its look and script, the window layer's
# look (platform/vcl/web/window.css), the web fonts with their licence, the
# pictures, the web app manifest with the icons, and the service worker
# that keeps all of it for working offline (make-site.cmake writes its
# list). Nothing in it names the build's folder or its time.
target_link_options(zelvano PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0)

set(ZELVANO_WEB_DESCRIPTION "Zelvano ist ein multifunktionales Tool zur Berechnung diverser für den Bau eines Coasters nützlicher Werte: Werte eines Launches, die Kapazität einer Station und die Umrechnung von km/h in m/s.")
set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/web)
configure_file(${web}/index.html.in ${generated}/index.html @ONLY)
configure_file(${web}/manifest.webmanifest.in ${generated}/manifest.webmanifest @ONLY)

set(res ${PROJECT_SOURCE_DIR}/res)
set(site_files
  ${generated}/index.html=index.html
  ${web}/site.css=site.css
  ${web}/site.js=site.js
  ${ZELVANO_WEB_WINDOW_CSS}=window.css
  $<TARGET_FILE_DIR:zelvano>/zelvano.js=zelvano.js
  $<TARGET_FILE_DIR:zelvano>/zelvano.wasm=zelvano.wasm
  ${generated}/manifest.webmanifest=manifest.webmanifest
  ${res}/zelvano.svg=zelvano.svg
  ${res}/zelvano-192.png=zelvano-192.png
  ${res}/zelvano-512.png=zelvano-512.png
  ${res}/badge.png=badge.png
  ${res}/fonts/LiberationSans-Regular.woff2=fonts/LiberationSans-Regular.woff2
  ${res}/fonts/LiberationSans-Bold.woff2=fonts/LiberationSans-Bold.woff2
  ${res}/fonts/LICENSE.txt=fonts/LICENSE.txt)
set(site_sources)
foreach(entry IN LISTS site_files)
  string(REGEX REPLACE "=.*" "" source "${entry}")
  list(APPEND site_sources ${source})
endforeach()

set(ZELVANO_SITE ${CMAKE_BINARY_DIR}/site CACHE INTERNAL "")
add_custom_command(
  OUTPUT ${ZELVANO_SITE}/index.html ${ZELVANO_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${ZELVANO_SITE} "-DFILES=${site_files}"
          -DSW_TEMPLATE=${web}/sw.js.in -P ${web}/make-site.cmake
  DEPENDS zelvano ${site_sources} ${web}/sw.js.in ${web}/make-site.cmake
  COMMENT "The site in ${ZELVANO_SITE}"
  VERBATIM)
add_custom_target(zelvano_site ALL DEPENDS ${ZELVANO_SITE}/index.html)
