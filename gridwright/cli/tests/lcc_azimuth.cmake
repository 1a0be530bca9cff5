# Tests of the lcc, azimuth and variation commands: in-process runs of the commands,
# and runs of the program itself.
add_executable(gridwright_cli_lcc_azimuth_test tests/lcc_azimuth_commands_test.cpp lcc_command.cpp
               azimuth_commands.cpp)
target_compile_definitions(gridwright_cli_lcc_azimuth_test PRIVATE
  VARIATION_FIXTURE="${PROJECT_SOURCE_DIR}/gridwright/core/tests/variation_out.dat")
target_link_libraries(gridwright_cli_lcc_azimuth_test PRIVATE gridwright_cli_frame GTest::gtest_main)
gtest_discover_tests(gridwright_cli_lcc_azimuth_test TEST_PREFIX "gridwright_cli.")

add_test(NAME gridwright_cli.lcc_azimuth_end_to_end
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/lcc_azimuth_end_to_end.sh $<TARGET_FILE:gridwright-cli>
                 ${PROJECT_SOURCE_DIR}/gridwright/core/tests/variation_out.dat)
