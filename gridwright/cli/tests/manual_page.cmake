# The manual page gridwright-cli.1 against the program: it renders without warnings,
# documents every command and option of the --help texts, and its examples print
# what the program prints.
add_test(NAME gridwright_cli.manual_page
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/manual_page.sh $<TARGET_FILE:gridwright-cli>
                 ${CMAKE_CURRENT_SOURCE_DIR}/gridwright-cli.1)
