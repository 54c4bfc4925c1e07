# The page view of the class layer (its layout is the portable html) and its Wine tests.
target_sources(winui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/html_view.cpp)
target_link_libraries(winui PUBLIC html)

nl_add_gtest(winui_html_view_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/html_view_test.cpp
  LIBS winui imaging_test_images wine_test_support
  WIN32_ONLY)
