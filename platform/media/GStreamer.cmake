# The media graph's GStreamer backend, optional: on by default when the development packages are
# found. Without it the backend reports itself missing and media files do not open.
find_package(PkgConfig)
if(PkgConfig_FOUND)
  pkg_check_modules(TINKLA_GST IMPORTED_TARGET gstreamer-1.0)
endif()
option(TINKLA_GSTREAMER "Play media files through GStreamer" ${TINKLA_GST_FOUND})
if(TINKLA_GSTREAMER)
  if(NOT TINKLA_GST_FOUND)
    message(FATAL_ERROR "TINKLA_GSTREAMER is on but gstreamer-1.0 was not found")
  endif()
  target_link_libraries(tinkla_platform PRIVATE PkgConfig::TINKLA_GST)
  set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/MediaGraphGStreamer.cpp APPEND PROPERTY
               COMPILE_DEFINITIONS TINKLA_HAVE_GSTREAMER=1)
endif()
