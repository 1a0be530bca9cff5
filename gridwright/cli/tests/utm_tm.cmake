# Tests of the utm and tm commands: in-process runs of the commands, and runs of the
# program itself.
add_executable(gridwright_cli_utm_tm_test tests/utm_tm_commands_test.cpp utm_tm_commands.cpp)
target_link_libraries(gridwright_cli_utm_tm_test PRIVATE gridwright_cli_frame GTest::gtest_main)
gtest_discover_tests(gridwright_cli_utm_tm_test TEST_PREFIX "gridwright_cli.")

add_test(NAME gridwright_cli.end_to_end
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/end_to_end.sh $<TARGET_FILE:gridwright-cli>)
