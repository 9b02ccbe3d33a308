# What `cmake --install` puts under the prefix: the library, its public headers under include/hull
# (the same include paths as in the tree), the player and the packer, and a package configuration
# so that game code finds the library with find_package(Hull) and links Hull::hull.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(HULL_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Hull)

install(TARGETS hull EXPORT HullTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/hull DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")

# The programs find the library beside them, wherever the prefix is moved.
set_target_properties(hull-player hull-pack PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
install(TARGETS hull-player hull-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT HullTargets NAMESPACE Hull:: DESTINATION ${HULL_CONFIG_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/HullConfig.cmake.in ${PROJECT_BINARY_DIR}/HullConfig.cmake
                              INSTALL_DESTINATION ${HULL_CONFIG_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/HullConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/HullConfig.cmake ${PROJECT_BINARY_DIR}/HullConfigVersion.cmake
        DESTINATION ${HULL_CONFIG_DIR})
