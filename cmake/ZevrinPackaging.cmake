# What an installation holds besides the programs (desktop entry, icons, AppStream metainfo,
# manual pages, copyright and changelog) and the Debian package CPack makes of it
# (scripts/package.sh). Included after src/, so the program targets exist.
if(WIN32)
    return()
endif()
include(GNUInstallDirs)

# The release the metainfo and the Debian changelog announce; bump it with the project version.
set(ZEVRIN_RELEASE_DATE "2026-12-17")
set(ZEVRIN_HOMEPAGE "https://zevrin.org" CACHE STRING "The project's home page, shown by software centres")
set(ZEVRIN_SCREENSHOT_URL "${ZEVRIN_HOMEPAGE}/screenshots" CACHE STRING
    "Where the pictures of zevrin-shots are published, for the AppStream metainfo")
# Desktops read the autostart entries of the whole system only here (XDG autostart), whatever the
# prefix the program is installed under; a prefix in the user's home can point it elsewhere.
set(ZEVRIN_AUTOSTART_DIR "/etc/xdg/autostart" CACHE PATH "Where the reminder agent's autostart entry goes")
# Debian's form of "1.6.4+16".
set(ZEVRIN_PACKAGE_VERSION "${ZEVRIN_VERSION_TEXT}")
set(ZEVRIN_MAINTAINER "The Zevrin developers <zevrin@zevrin.org>")

set(packaging ${PROJECT_SOURCE_DIR}/assets/packaging)
set(staged ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${staged})

configure_file(${packaging}/org.zevrin.zevrin.metainfo.xml.in ${staged}/org.zevrin.zevrin.metainfo.xml @ONLY)
execute_process(COMMAND date -u -R -d "${ZEVRIN_RELEASE_DATE} 12:00" OUTPUT_VARIABLE ZEVRIN_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${packaging}/changelog.in ${staged}/changelog @ONLY)

# The copyright file from the one list of components (assets/licenses/components.json), which the
# licence page of the program reads too: the bundled files with their full licence texts, and the
# linked libraries with where their own packages keep their texts.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/licenses/components.json)
file(READ ${PROJECT_SOURCE_DIR}/assets/licenses/components.json components)
string(JSON count LENGTH "${components}" components)
math(EXPR last "${count} - 1")
set(files_paragraphs "")
set(license_paragraphs "")
set(linked_lines "")
foreach(i RANGE ${last})
    string(JSON name GET "${components}" components ${i} name)
    string(JSON kind GET "${components}" components ${i} kind)
    string(JSON license GET "${components}" components ${i} license)
    string(JSON holder GET "${components}" components ${i} copyright)
    string(JSON homepage GET "${components}" components ${i} homepage)
    if(kind STREQUAL "linked")
        string(JSON package GET "${components}" components ${i} package)
        string(APPEND linked_lines " ${name} (${license}): ${homepage},\n  /usr/share/doc/${package}/copyright\n")
        continue()
    endif()
    string(JSON text GET "${components}" components ${i} text)
    string(JSON files GET "${components}" components ${i} files)
    if(kind STREQUAL "compiled-in")
        set(how "compiled into the programs from its headers")
    else()
        set(how "embedded in the program")
    endif()
    string(APPEND files_paragraphs "Files: ${files}\nCopyright: ${holder}\nLicense: ${license}\nComment: ${name}, ${how} (${homepage})\n\n")
    # Debian keeps the common licences once, in /usr/share/common-licenses: refer to them there.
    if(EXISTS /usr/share/common-licenses/${license})
        string(APPEND license_paragraphs "License: ${license}\n On Debian systems the full text of this licence is in\n /usr/share/common-licenses/${license}.\n\n")
        continue()
    endif()
    file(READ ${PROJECT_SOURCE_DIR}/assets/${text} full_text)
    # A paragraph's continuation lines start with a space; an empty line is a lone " .".
    string(REGEX REPLACE "\r" "" full_text "${full_text}")
    string(REGEX REPLACE "\n+$" "" full_text "${full_text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" full_text "${full_text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" full_text "${full_text}")
    string(REGEX REPLACE "\n" "\n " full_text "${full_text}")
    string(APPEND license_paragraphs "License: ${license}\n ${full_text}\n\n")
endforeach()
configure_file(${packaging}/copyright.in ${staged}/copyright @ONLY)

# Manual pages and the changelog go compressed, without a name or time stamp in the gzip header.
set(compressed)
foreach(source zevrin.1 zevrin-cli.1 zevrin-reminders.1 changelog)
    if(source STREQUAL "changelog")
        set(input ${staged}/changelog)
    else()
        set(input ${packaging}/man/${source})
    endif()
    add_custom_command(OUTPUT ${staged}/${source}.gz
                       COMMAND gzip -9 -n -c ${input} > ${staged}/${source}.gz
                       DEPENDS ${input} VERBATIM)
    list(APPEND compressed ${staged}/${source}.gz)
endforeach()
add_custom_target(zevrin_package_files ALL DEPENDS ${compressed})

# What an installation holds.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME zevrin)
install(FILES ${PROJECT_SOURCE_DIR}/assets/zevrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/zevrin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256 512)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/${size}x${size}/zevrin.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${staged}/org.zevrin.zevrin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${staged}/zevrin.1.gz ${staged}/zevrin-cli.1.gz ${staged}/zevrin-reminders.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${staged}/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zevrin)
# The autostart entry lives with the program and is linked from the autostart folder: a link is no
# configuration file, so removing the package removes it too, and an entry left behind would have
# the desktop look for a missing agent at every login.
install(FILES ${PROJECT_SOURCE_DIR}/assets/zevrin-reminders.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/zevrin)
install(CODE "
    set(link \"\$ENV{DESTDIR}${ZEVRIN_AUTOSTART_DIR}/zevrin-reminders.desktop\")
    message(STATUS \"Installing: \${link}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}${ZEVRIN_AUTOSTART_DIR}\")
    file(CREATE_LINK \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/zevrin/zevrin-reminders.desktop\" \"\${link}\" SYMBOLIC)
")

# The Debian package: `cpack --config build/CPackConfig.cmake` packs what the build made. Installing
# never builds: the package is made of the programs exactly as built and tested.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zevrin)
set(CPACK_PACKAGE_VENDOR "The Zevrin developers")
set(CPACK_PACKAGE_CONTACT "${ZEVRIN_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${ZEVRIN_PACKAGE_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION "${ZEVRIN_PACKAGE_VERSION}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZEVRIN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZEVRIN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "encrypted vault for site notes, dates and documents
Zevrin keeps what you tend to forget in one encrypted vault on your own
computer: notes about web sites with their login ids and passwords,
birthdays, anniversaries and due dates on the solar or lunar calendar with
reminders, and documents and screenshots whose text it can recognise.
.
The vault is encrypted with AES-256-GCM under a key derived from the master
password with Argon2id. The package holds the program, the command-line tool
zevrin-cli and the reminder agent zevrin-reminders, which shows reminders
while the program is closed.")
# The libraries come from the binaries (dpkg-shlibdeps); what the programs load by name at run
# time cannot be read from them: the platform plug-ins of Qt, the text-recognition models, the
# Secret Service that keeps the keys, and fonts for Korean and Japanese.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, tesseract-ocr-eng")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tesseract-ocr-kor, gnome-keyring | keepassxc | kwalletmanager, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
