# Target-scoped settings shared by every target of the project.

function(qelt_configure_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
  if(QELT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(QELT_SANITIZE STREQUAL "thread")
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  elseif(QELT_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(QELT_FUZZ)
    # Coverage for the fuzzer everywhere, and the sanitizers that turn silent
    # damage into findings.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# Desktop targets: Qt with every 8-bit conversion written out.
function(qelt_configure_qt_target target)
  qelt_configure_target(${target})
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                               QT_NO_CAST_FROM_BYTEARRAY)
endfunction()

# One GoogleTest program per area, registered with CTest. Every program starts
# from tests/support/TestMain.cpp, which fixes the headless Qt platform, the
# locale and the time zone so results never depend on the host.
function(qelt_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  qelt_configure_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QELT_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  # A test that cannot hold under a sanitizer (one that limits the address
  # space, say) says so and skips itself where this is defined.
  if(QELT_SANITIZE OR QELT_FUZZ)
    target_compile_definitions(${name} PRIVATE QELT_SANITIZED)
  endif()
  if(QELT_SANITIZE AND NOT QELT_SANITIZE STREQUAL "thread")
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/LsanSuppressions.cpp)
  endif()
  # Discovery runs the program too: it must not need a display either.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
