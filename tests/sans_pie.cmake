# The `configure_without_pie` test. Configures this project with a
# builder's -fno-pie -fno-pic and no link flag, and checks that GoogleTest
# is still found: without the matching -no-pie, CMake's own link checks
# fail and the tests would silently vanish.
# SOURCE_DIR is this project's root, WORK_DIR a scratch folder.

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}"
    "-DCMAKE_CXX_FLAGS=-fno-pie -fno-pic" -DTRI_BUILD_BENCHMARKS=OFF
  RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "the project does not configure with -fno-pie:\n${erreurs}")
endif()
if(sortie MATCHES "GoogleTest not found")
  message(FATAL_ERROR "with -fno-pie, GoogleTest is not found:\n${sortie}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
