# Every folder under src/ is one small static library, yavo_<area>, whose sources
# are globbed, so a new class needs only its files. An area names the areas it
# builds on; a test program links just the area it tests and what that needs.

function(yavo_target_defaults target)
  target_include_directories(${target} PUBLIC
    "${PROJECT_SOURCE_DIR}/src" "${YAVO_GENERATED_DIR}")
  target_compile_definitions(${target} PUBLIC
    YAVO_EDITION_${YAVO_EDITION}=1
    QT_DEPRECATED_WARNINGS)
  target_link_libraries(${target} PUBLIC
    Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Xml Qt5::SerialPort Qt5::Network
    Qt5::NetworkAuth Qt5::PrintSupport OpenSSL::Crypto PkgConfig::LIBSSH2 Threads::Threads util)
endfunction()

# yavo_area(<name> [DEPS area...])
function(yavo_area name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.ui")
  list(FILTER _src EXCLUDE REGEX "/main/main\\.cpp$")
  set(_deps "")
  foreach(d IN LISTS A_DEPS)
    list(APPEND _deps yavo_${d})
  endforeach()
  set(_has_cpp FALSE)
  foreach(f IN LISTS _src)
    if(f MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    add_library(yavo_${name} STATIC ${_src})
    yavo_target_defaults(yavo_${name})
    target_link_libraries(yavo_${name} PUBLIC ${_deps})
    # forms of one area may be included by another
    set_target_properties(yavo_${name} PROPERTIES AUTOUIC_SEARCH_PATHS
      "${PROJECT_SOURCE_DIR}/src/main;${PROJECT_SOURCE_DIR}/src/dialogs")
  else()
    add_library(yavo_${name} INTERFACE)
    target_include_directories(yavo_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src" "${YAVO_GENERATED_DIR}")
    target_compile_definitions(yavo_${name} INTERFACE YAVO_EDITION_${YAVO_EDITION}=1)
    target_link_libraries(yavo_${name} INTERFACE ${_deps} Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Xml
      Qt5::SerialPort Qt5::Network Qt5::NetworkAuth Qt5::PrintSupport OpenSSL::Crypto PkgConfig::LIBSSH2 Threads::Threads)
  endif()
endfunction()
