# zevrin_version.h from the project version, for every target that shows or stamps it
# (link zevrin_version). The text form is "major.minor.patch+build", as in "1.6.4+16".
set(ZEVRIN_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}+${PROJECT_VERSION_TWEAK}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/zevrin_version.h.in ${PROJECT_BINARY_DIR}/generated/zevrin_version.h @ONLY)
add_library(zevrin_version INTERFACE)
target_include_directories(zevrin_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
