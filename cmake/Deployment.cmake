# Reads the deployment folder chosen with YAVO_DEPLOYMENT and turns its values
# into generated files in the build tree, so that no deployment value has to
# stand in the sources:
#   generated/yavo_deployment.h     every NAME=value of deployment.conf as a constant
#   generated/yavo_build_settings.h edition word and program version
#   generated/tools/YAVO_Config_*.xml the two configuration templates
#   generated/deployment.qrc        the templates as ":/tools/" resources

set(_conf "${YAVO_DEPLOYMENT}/deployment.conf")
if(NOT EXISTS "${_conf}")
  message(FATAL_ERROR "No deployment.conf in YAVO_DEPLOYMENT=${YAVO_DEPLOYMENT}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_conf}")

function(_yavo_c_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n\"\n    \"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# Parses NAME=value lines of a file into YAVO_DEPLOY_<NAME> and <NAME> variables of the
# caller; the names are returned in ${outNames}.
function(yavo_read_settings file outNames)
  file(STRINGS "${file}" _lines)
  set(_names "")
  foreach(line IN LISTS _lines)
    if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
      continue()
    endif()
    if(NOT line MATCHES "^([A-Z][A-Z0-9_]*)=(.*)$")
      message(FATAL_ERROR "${file}: cannot read line '${line}'")
    endif()
    set(_n "${CMAKE_MATCH_1}")
    set(_v "${CMAKE_MATCH_2}")
    list(APPEND _names "${_n}")
    set(YAVO_DEPLOY_${_n} "${_v}" PARENT_SCOPE)
    set(${_n} "${_v}" PARENT_SCOPE)
  endforeach()
  set(${outNames} "${_names}" PARENT_SCOPE)
endfunction()

yavo_read_settings("${_conf}" YAVO_DEPLOY_NAMES)

set(_hdr "// Generated from ${_conf} at configure time. Do not edit.\n#pragma once\n\nnamespace deployment {\n")
foreach(_n IN LISTS YAVO_DEPLOY_NAMES)
  set(_v "${YAVO_DEPLOY_${_n}}")
  if(_n MATCHES "_FILE$")
    # a file of the deployment folder: its content is the value
    string(REGEX REPLACE "_FILE$" "" _cn "${_n}")
    set(_path "${YAVO_DEPLOYMENT}/${_v}")
    if(NOT EXISTS "${_path}")
      message(FATAL_ERROR "deployment.conf names ${_path}, which does not exist")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_path}")
    file(READ "${_path}" _v)
    _yavo_c_string(_lit "${_v}")
    string(APPEND _hdr "inline constexpr char ${_cn}[] = ${_lit};\n")
  else()
    _yavo_c_string(_lit "${_v}")
    string(APPEND _hdr "inline constexpr char ${_n}[] = ${_lit};\n")
    if(_v MATCHES "^(0x[0-9a-fA-F]+|[0-9]+)$")
      string(APPEND _hdr "inline constexpr unsigned long long ${_n}_NUM = ${_v}ULL;\n")
    endif()
  endif()
endforeach()
string(APPEND _hdr "}  // namespace deployment\n")
file(CONFIGURE OUTPUT "${YAVO_GENERATED_DIR}/yavo_deployment.h" CONTENT "${_hdr}" @ONLY)

if(YAVO_EDITION STREQUAL "PELIX")
  set(YAVO_IS_PELIX true)
else()
  set(YAVO_IS_PELIX false)
endif()
file(CONFIGURE OUTPUT "${YAVO_GENERATED_DIR}/yavo_build_settings.h" CONTENT
"// Generated at configure time. Do not edit.
#pragma once

namespace build_settings {
// The edition word: \"PELIX\" (customer edition) or \"KAVRO\" (maker edition).
inline constexpr char kEdition[] = \"${YAVO_EDITION}\";
inline constexpr bool kIsPelix = @YAVO_IS_PELIX@;
inline constexpr int kVersionMajor = ${PROJECT_VERSION_MAJOR};
inline constexpr int kVersionMinor = ${PROJECT_VERSION_MINOR};
inline constexpr int kVersionPatch = ${PROJECT_VERSION_PATCH};
inline constexpr char kVersion[] = \"${PROJECT_VERSION}\";
}  // namespace build_settings
" @ONLY)

file(MAKE_DIRECTORY "${YAVO_GENERATED_DIR}/tools")
foreach(_ed PELIX KAVRO)
  set(_in "${PROJECT_SOURCE_DIR}/resources/tools/YAVO_Config_${_ed}.xml.in")
  configure_file("${_in}" "${YAVO_GENERATED_DIR}/tools/YAVO_Config_${_ed}.xml" @ONLY)
  file(READ "${YAVO_GENERATED_DIR}/tools/YAVO_Config_${_ed}.xml" _t)
  if(_t MATCHES "@[A-Z_]+@")
    message(FATAL_ERROR "YAVO_Config_${_ed}.xml: a value is missing from ${_conf}: ${CMAKE_MATCH_0}")
  endif()
endforeach()
file(CONFIGURE OUTPUT "${YAVO_GENERATED_DIR}/deployment.qrc" CONTENT
"<RCC>
  <qresource prefix=\"/tools\">
    <file alias=\"YAVO_Config_PELIX.xml\">tools/YAVO_Config_PELIX.xml</file>
    <file alias=\"YAVO_Config_KAVRO.xml\">tools/YAVO_Config_KAVRO.xml</file>
  </qresource>
</RCC>
")

# Values for tests only: the development secrets, when the deployment has them.
set(YAVO_DEV_SECRETS "${YAVO_DEPLOYMENT}/dev-secrets.conf")
