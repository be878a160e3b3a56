# The Debian package (`cpack -G DEB` in the build folder, or scripts/package.sh): exactly
# what `cmake --install` lays out, under /usr.
set(CPACK_PACKAGE_NAME veltrix-player)
set(CPACK_PACKAGE_VENDOR "Veltrix Player developers")
set(CPACK_PACKAGE_CONTACT
    "Veltrix Player maintainers <maintainers@users.noreply.c-seed-62315b5c.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://veltrix.example.com)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop video player for local files")
set(CPACK_PACKAGE_DESCRIPTION
    "Veltrix Player plays the video files on your computer in one clean window
with its own title bar, control bar and seek bar. It resumes every file where
it was left, turns the video's folder into a playlist in natural order,
switches audio and subtitle tracks, takes screenshots, and is driven by keys
and mouse gestures. Its interface speaks English, Arabic and Turkish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the package creates are 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The shared libraries the program links come from dpkg-shlibdeps; what no linker sees is
# named here: the QML modules the views and the file dialogs import, the OpenGL drivers the
# picture is drawn with, Qt's SVG image plugin for the interface's icons (the linker drops
# the SVG library itself, the program calls nothing in it) and the system font Arabic text
# falls back to (Inter is built in). Qt's X11 platform plugin and its PNG, JPEG and GIF
# readers come with the GUI library the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(VELTRIX_RUNTIME_PACKAGES
    qml6-module-qtqml
    qml6-module-qtqml-models
    qml6-module-qtqml-workerscript
    qml6-module-qtquick
    qml6-module-qtquick-window
    qml6-module-qtquick-controls
    qml6-module-qtquick-templates
    qml6-module-qtquick-layouts
    qml6-module-qtquick-shapes
    qml6-module-qtquick-dialogs
    qml6-module-qt-labs-folderlistmodel
    qml6-module-qt5compat-graphicaleffects
    libgl1-mesa-dri
    libqt6svg6
    fonts-noto-core)
list(JOIN VELTRIX_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Announcement pictures in WebP, and the toolkit's own texts (the file dialogs' buttons) in
# Arabic and Turkish.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, qt6-translations-l10n")

include(CPack)
