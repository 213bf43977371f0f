# Every test runs with a home folder of its own under the build folder, with the XDG folders
# inside it, so that what a test leaves behind (a file dialog's folders, a font cache) never
# reaches the user's own files. The fixture real_home checks that the user's configuration
# folder got nothing from the tests.
set(TW_TEST_HOMES ${PROJECT_BINARY_DIR}/test-homes)

# The environment entries of the scratch home called `name`.
function(tw_scratch_home_environment out name)
  set(home ${TW_TEST_HOMES}/${name})
  file(MAKE_DIRECTORY ${home})
  set(${out} HOME=${home} XDG_CONFIG_HOME=${home}/.config XDG_CACHE_HOME=${home}/.cache
      XDG_DATA_HOME=${home}/.local/share XDG_STATE_HOME=${home}/.local/state PARENT_SCOPE)
endfunction()

# Gives each test of the current folder a scratch home, once the folder's tests are all added
# (deferred to the end of the folder's CMakeLists.txt, so that it follows every ENVIRONMENT set
# there).
function(tw_give_tests_scratch_homes)
  cmake_language(DEFER CALL tw_give_added_tests_scratch_homes)
endfunction()

function(tw_give_added_tests_scratch_homes)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    if(test MATCHES "^real_home_")
      continue()
    endif()
    tw_scratch_home_environment(environment ${test})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${environment})
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED real_home)
  endforeach()
endfunction()

# The same for the tests gtest_discover_tests finds in `executable`: they are known only when
# ctest runs, so a script ctest reads after the discovered list gives them theirs.
function(tw_give_discovered_tests_scratch_homes executable)
  tw_scratch_home_environment(environment ${executable})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${executable}_scratch_homes.cmake)
  file(WRITE ${script}
       "foreach(test \${${executable}_TESTS})\n"
       "  set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT \"${environment}\" FIXTURES_REQUIRED real_home)\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
