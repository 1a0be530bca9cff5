# Every command under the options they all share (text carried through, -w, --csv, -p,
# latitudes beyond the poles, CSV headers by their names, zones across the antimeridian),
# and the file round trip of utm with IDs.
add_executable(gridwright_cli_record_options_test tests/record_options_test.cpp tests/antimeridian_test.cpp
               utm_tm_commands.cpp lcc_command.cpp azimuth_commands.cpp)
target_compile_definitions(gridwright_cli_record_options_test PRIVATE
  VARIATION_FIXTURE="${PROJECT_SOURCE_DIR}/gridwright/core/tests/variation_out.dat")
target_link_libraries(gridwright_cli_record_options_test PRIVATE gridwright_cli_frame GTest::gtest_main)
gtest_discover_tests(gridwright_cli_record_options_test TEST_PREFIX "gridwright_cli.")

add_test(NAME gridwright_cli.round_trip
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/round_trip.sh $<TARGET_FILE:gridwright-cli>)
