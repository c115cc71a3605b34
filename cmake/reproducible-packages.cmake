# Run by cpack on each package it has made (CPACK_POST_BUILD_SCRIPTS, set in
# cmake/reproducible.cmake): what CPack leaves to the file system and to the
# builder's account is made the same for every build of a commit. The time is
# SOURCE_DATE_EPOCH, which cmake/cpack-project.cmake.in set.
#
# ZIP: CPack adds the files in the order the file system lists them (which
#   differs between file systems, and between two ext4 file systems too) and
#   records the builder's user and group ids. strip-nondeterminism, which
#   Debian runs on every package it builds, sorts the entries, gives each the
#   time and sets the ids to 0.
# .deb: CPack counts each folder's size on disk into Installed-Size (4 KiB on
#   ext4, a few bytes on tmpfs), and takes the archive members' and folders'
#   permissions from the builder's umask. The package is taken apart and put
#   together again by dpkg-deb, whose archives depend on nothing but the files
#   and the time: folders rwxr-xr-x, files rw-r--r-- or, where executable,
#   rwxr-xr-x, Installed-Size counted as dpkg-gencontrol counts it.
# The installer needs nothing here (cmake/package-windows.cmake,
# cmake/reproducible-staging.cmake).

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed:\n${output}")
  endif()
endfunction()

function(normalize_zip zip)
  find_program(strip_nondeterminism strip-nondeterminism)
  if(NOT strip_nondeterminism)
    message(FATAL_ERROR "The ZIP needs strip-nondeterminism (Debian: strip-nondeterminism)")
  endif()
  run(${strip_nondeterminism} --type zip --timestamp $ENV{SOURCE_DATE_EPOCH} ${zip})
endfunction()

# Installed-Size in KiB: each regular file rounded up to whole KiB, and 1 for
# every folder or other entry.
function(installed_size tree result)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${tree} "${tree}/*")
  set(kib 0)
  foreach(entry IN LISTS entries)
    if(entry STREQUAL "DEBIAN" OR entry MATCHES "^DEBIAN/")
      continue()
    endif()
    if(IS_SYMLINK "${tree}/${entry}" OR IS_DIRECTORY "${tree}/${entry}")
      math(EXPR kib "${kib} + 1")
    else()
      file(SIZE "${tree}/${entry}" bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  set(${result} ${kib} PARENT_SCOPE)
endfunction()

function(normalize_permissions tree)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${tree}/*")
  foreach(entry IN ITEMS ${tree} ${entries})
    if(IS_SYMLINK "${entry}")
      continue()
    elseif(IS_DIRECTORY "${entry}")
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
           GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
      execute_process(COMMAND test -x "${entry}" RESULT_VARIABLE not_executable)
      if(not_executable)
        file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
      else()
        file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
      endif()
    endif()
  endforeach()
endfunction()

function(repack_deb deb)
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/repacked)
  file(REMOVE_RECURSE ${tree})
  run(dpkg-deb --raw-extract ${deb} ${tree})
  normalize_permissions(${tree})

  installed_size(${tree} kib)
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "(^|\n)Installed-Size: [0-9]+\n" "\\1Installed-Size: ${kib}\n"
         control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")
  # The sums by file name.
  file(STRINGS ${tree}/DEBIAN/md5sums lines)
  set(keyed "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+  (.*)$" "\\1\t${line}" line "${line}")
    list(APPEND keyed "${line}")
  endforeach()
  list(SORT keyed COMPARE STRING)
  set(sums "")
  foreach(line IN LISTS keyed)
    string(REGEX REPLACE "^[^\t]*\t" "" line "${line}")
    string(APPEND sums "${line}\n")
  endforeach()
  file(WRITE ${tree}/DEBIAN/md5sums "${sums}")

  # gzip rather than dpkg-deb's default xz, which compresses in as many
  # threads as the machine has processors.
  run(dpkg-deb --root-owner-group -Zgzip -z9 --build ${tree} ${deb})
  file(REMOVE_RECURSE ${tree})
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    normalize_zip(${package})
  elseif(package MATCHES "\\.deb$")
    repack_deb(${package})
  endif()
endforeach()
