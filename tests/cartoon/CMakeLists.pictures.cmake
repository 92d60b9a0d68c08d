# The animation box's pictures and settings blocks, in one test binary: under
# Wine every process start costs time.
deskhop_add_test(cartoon_pictures_test
  SOURCES
    blend_test.cpp
    picture_decoder_test.cpp
    picture_transform_test.cpp
    png_decoder_test.cpp
    png_writer.cpp
    stage_settings_test.cpp
    template_settings_test.cpp
  LIBS cartoon_pictures
)
