# Writes the static site: run by `cmake -P` after the program is linked,
#   cmake -DSITE=<folder> -DFILES=<file;...> -DSW_TEMPLATE=<sw.js.in> -P make-site.cmake
# FILES are the site's files as `source=name` (the name under SITE). The
# service worker lists them all, with the page itself ("./"), and names its
# cache by a hash of their names and contents: the same files give the
# same site, byte for byte, wherever and whenever it is built.
file(REMOVE_RECURSE ${SITE})
set(listed "\"./\"")
set(digest_input "")
foreach(entry IN LISTS FILES)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 source)
  list(GET parts 1 name)
  get_filename_component(folder "${SITE}/${name}" DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${source} ${SITE}/${name} ONLY_IF_DIFFERENT)
  file(SHA256 ${source} hash)
  string(APPEND digest_input "${name} ${hash}\n")
  string(APPEND listed ", \"${name}\"")
endforeach()
string(SHA256 site_hash "${digest_input}")
string(SUBSTRING ${site_hash} 0 16 ZELVANO_SITE_HASH)
set(ZELVANO_SITE_FILES "${listed}")
configure_file(${SW_TEMPLATE} ${SITE}/sw.js @ONLY)
