# The stage's model, pointer following and compositing, in one binary.
deskhop_add_test(cartoon_stage_test
  SOURCES
    compose_test.cpp
    pointer_tracker_test.cpp
    stage_model_test.cpp
  LIBS cartoon_stage
)

if(WIN32)
  # The CartoonBox and CartoonObject components on a window of the test's own.
  deskhop_add_test(cartoon_box_win_test
    SOURCES cartoon_box_win_test.cpp png_writer.cpp
    LIBS cartoon_win test_support_win
  )
  set_tests_properties(cartoon_box_win_test PROPERTIES TIMEOUT 120)
endif()
