# Tests of the geodesy commands: in process for the records, through the built
# program for the exit status.
add_executable(norvane_cli_geodesy_test tests/geodesy_commands_test.cpp geodesy_commands.cpp)
target_link_libraries(norvane_cli_geodesy_test PRIVATE norvane_cli_frame norvane_geodesy GTest::gtest_main)
target_compile_definitions(norvane_cli_geodesy_test PRIVATE NORVANE_CLI_PROGRAM="$<TARGET_FILE:norvane-cli>")
add_dependencies(norvane_cli_geodesy_test norvane-cli)
gtest_discover_tests(norvane_cli_geodesy_test)
