# Pictures and settings of the animation box: PNG decoding, mirroring,
# scaling, blending and the stored settings blocks. Portable.
add_library(cartoon_pictures STATIC
  blend.cpp
  picture_decoder.cpp
  picture_transform.cpp
  png_decoder.cpp
  stage_settings.cpp
  template_settings.cpp
)
target_include_directories(cartoon_pictures PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(cartoon_pictures PUBLIC gui_core deskhop_png)
