# The Windows packages of what `cmake --install` puts in place, made by
# `cpack` in build-windows/:
#   zelvano-<version>-windows-x64.zip   the programs, the licence and a read-me,
#                                       in a folder of that name
#   zelvano-<version>-windows-x64.exe   an installer (NSIS, 64-bit): Program
#                                       Files\Zelvano, a Start-menu entry, an
#                                       uninstaller and an entry in the
#                                       installed programs (version, publisher)
# The programs are those built: zelvano-cli.exe, and zelvano.exe once the
# window is built for Windows (its install() rule puts it beside the other;
# the Start-menu entry and the installed programs' icon then point to it).
# Included by the top-level CMakeLists.txt after the programs' folders.
install(FILES ${PROJECT_SOURCE_DIR}/res/copyright DESTINATION . RENAME copyright.txt)
install(FILES ${PROJECT_SOURCE_DIR}/res/windows/LIESMICH.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME zelvano)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zelvano-Entwickler")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rechner für den Bau von Coastern")
set(CPACK_PACKAGE_FILE_NAME zelvano-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zelvano)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zelvano)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/res/copyright)
set(CPACK_STRIP_FILES OFF)  # linked without symbol tables already

set(CPACK_NSIS_PACKAGE_NAME Zelvano)
set(CPACK_NSIS_DISPLAY_NAME "Zelvano ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer: the programs are 64-bit, and so is every Windows they
# run on (Debian's NSIS has the amd64 stubs).
# FileFunc.nsh brings GetSize, for the installed programs' size below.
# The installer and its uninstaller are signed once NSIS has written them
# (!finalize, !uninstfinalize), the programs once cpack has put them in
# place (CPACK_PRE_BUILD_SCRIPTS): tools/sign-windows.sh signs when a
# certificate is given (ZELVANO_SIGN_CERT, ZELVANO_SIGN_KEY) and does
# nothing otherwise. NSIS runs the command through the shell. (The quotes
# are escaped once more for CPackConfig.cmake, which cpack reads back.)
set(CPACK_ZELVANO_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/tools/sign-windows.sh)
set(zelvano_sign_command "bash \\\"${CPACK_ZELVANO_SIGN_SCRIPT}\\\" \\\"%1\\\"")
set(CPACK_NSIS_DEFINES "Target amd64-unicode
!include FileFunc.nsh
!finalize '${zelvano_sign_command}'
!uninstfinalize '${zelvano_sign_command}'")
# After the staging folder is put in order (cmake/reproducible.cmake).
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/sign-windows-programs.cmake)
# The installer keeps no file's time (NSIS would keep each file's time of the
# build, and the time cpack wrote its page description at): two builds of
# one commit give the same installer, and the installed files get the time
# they are installed at, as a file Windows writes does.
string(APPEND CPACK_NSIS_DEFINES "\nSetDateSave off")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_PACKAGE_EXECUTABLES "")
if(TARGET zelvano)
  set(CPACK_NSIS_MENU_LINKS "zelvano.exe" "Zelvano" "LIESMICH.txt" "Zelvano – Liesmich")
  set(CPACK_NSIS_INSTALLED_ICON_NAME "zelvano.exe")
else()
  set(CPACK_NSIS_MENU_LINKS "LIESMICH.txt" "Zelvano – Liesmich")
  set(CPACK_NSIS_INSTALLED_ICON_NAME "zelvano-cli.exe")
endif()

# As a German program names it: the uninstaller's Start-menu entry is
# "Zelvano deinstallieren" (CPack's template names it Uninstall.lnk, renamed
# once it is made), and the entry in the installed programs shows the size
# of the installed files (EstimatedSize, in KiB) beside its icon
# (DisplayIcon, the program named above).
set(zelvano_uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zelvano")
set(zelvano_uninstall_link "Zelvano deinstallieren.lnk")
# Single quotes: NSIS takes them as double ones, and CPack passes them on.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  Rename '$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk' '$SMPROGRAMS\\$STARTMENU_FOLDER\\${zelvano_uninstall_link}'
  \${GetSize} '$INSTDIR' '/S=0K' $0 $1 $2
  IntFmt $0 '0x%08X' $0
  WriteRegDWORD SHCTX '${zelvano_uninstall_key}' 'EstimatedSize' '$0'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete '$SMPROGRAMS\\$MUI_TEMP\\${zelvano_uninstall_link}'")
