# The stage of the animation box: its objects, the pointer following and the
# compositing, portable and natively tested; and the Win32 components and
# sprite commands that the runtime and the program use.
add_library(cartoon_stage STATIC
  compose.cpp
  pointer_tracker.cpp
  stage_model.cpp
)
target_include_directories(cartoon_stage PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(cartoon_stage PUBLIC cartoon_pictures gui_core)

if(WIN32)
  add_library(cartoon_win STATIC
    cartoon_box_win.cpp
    cartoon_library_win.cpp
    cartoon_object_win.cpp
    picture_loader_win.cpp
    sprite_commands_win.cpp
  )
  target_link_libraries(cartoon_win PUBLIC cartoon_stage gui_win gdi32 user32 ole32 oleaut32 uuid)
endif()
