# Run by cpack once the files of a package are in place and before it packs
# them (CPACK_PRE_BUILD_SCRIPTS, set in cmake/reproducible.cmake).
#
# The installer's uninstaller deletes the installed files one by one. CPack
# would list them in the order the file system gives a folder's entries,
# which differs from one file system to another (ext4 orders by a hash seeded
# per file system, tmpfs by creation): listed here in sorted order instead,
# files first, then the folders, each inside its parent.
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
  return()
endif()

set(staging ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staging} "${staging}/*")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${staging} "${staging}/*")
set(folders ${entries})
if(files)
  list(REMOVE_ITEM folders ${files})
endif()
list(SORT files)
list(SORT folders)
list(REVERSE folders)  # a folder's own folders come before it

set(CPACK_NSIS_DELETE_FILES "")
foreach(file IN LISTS files)
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND CPACK_NSIS_DELETE_FILES "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
set(CPACK_NSIS_DELETE_DIRECTORIES "")
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" folder "${folder}")
  string(APPEND CPACK_NSIS_DELETE_DIRECTORIES "  RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
