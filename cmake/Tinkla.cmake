# Shared build helpers: every source folder is one library whose sources are picked up by glob,
# so that adding a file never means editing a list that other work also edits.

set(TINKLA_APPRES_DIR ${CMAKE_BINARY_DIR}/AppRes CACHE INTERNAL "build's AppRes folder")
file(MAKE_DIRECTORY ${TINKLA_APPRES_DIR})

# tinkla_library(<name> [DEPS <lib>...] [SYSTEM <lib>...])
# Builds every .cpp/.c under the current folder (not its tests, nor a subfolder that has a
# CMakeLists.txt of its own) into a static library.
function(tinkla_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/main/")
  # A subfolder with a CMakeLists.txt of its own is a library of its own.
  file(GLOB_RECURSE own_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(own ${own_lists})
    get_filename_component(own_dir ${own} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM})
  endif()
endfunction()

# tinkla_generated_resource(<file-in-AppRes> <target-that-makes-it>)
# A file that a build step writes into the build's AppRes folder; it is also built in as a resource.
function(tinkla_generated_resource file target)
  set_property(GLOBAL APPEND PROPERTY TINKLA_GENERATED_RESOURCES ${file})
  set_property(GLOBAL APPEND PROPERTY TINKLA_GENERATED_RESOURCE_TARGETS ${target})
endfunction()
