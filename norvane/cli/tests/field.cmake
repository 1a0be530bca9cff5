# Tests of the field command (included by norvane/cli/CMakeLists.txt).
add_executable(norvane_cli_field_test tests/field_command_test.cpp field_command.cpp)
target_link_libraries(norvane_cli_field_test PRIVATE norvane_cli_frame norvane_field GTest::gtest_main)
gtest_discover_tests(norvane_cli_field_test)

# The program itself: the command is listed and answers --help.
add_test(NAME norvane_cli_field_help COMMAND norvane-cli field --help)
set_tests_properties(norvane_cli_field_help PROPERTIES PASS_REGULAR_EXPRESSION "D I H X Y Z F MODEL")
