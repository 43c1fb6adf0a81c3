# Brings the WebAssembly runner of an Emscripten build folder up to date with these sources.
if(NOT EXISTS ${BUILD_DIR}/CMakeCache.txt)
  message(FATAL_ERROR "no Emscripten build in ${BUILD_DIR}: bash tools/porukano.sh web makes it")
endif()
# A folder configured from another clone would build that clone's code.
file(STRINGS ${BUILD_DIR}/CMakeCache.txt configured REGEX "^CMAKE_HOME_DIRECTORY:INTERNAL=")
string(REPLACE "CMAKE_HOME_DIRECTORY:INTERNAL=" "" configured "${configured}")
file(REAL_PATH "${configured}" configured)
file(REAL_PATH "${SOURCE_DIR}" sources)
if(NOT configured STREQUAL sources)
  message(FATAL_ERROR "${BUILD_DIR} builds ${configured}, not ${sources}")
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target porukano-scenario --parallel ${cores}
    RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the WebAssembly runner could not be built in ${BUILD_DIR}")
endif()
