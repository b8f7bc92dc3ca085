# Shader embedding: every src/render/shaders/*.glsl becomes a byte array in a generated .cpp,
# compiled into a small static library the module links.

# quelvo_embed_shaders(<target> [REPLACE <file name> <path> ...])
# Makes the static library <target> with the embedded shaders; a test build can replace a
# file's source with another file (for example a shader that does not compile).
function(quelvo_embed_shaders target)
  cmake_parse_arguments(PARSE_ARGV 1 EMBED "" "" "REPLACE")
  file(GLOB glsl CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/render/shaders/*.glsl)
  set(pairs "")
  set(deps "")
  foreach(path IN LISTS glsl)
    get_filename_component(name ${path} NAME)
    list(FIND EMBED_REPLACE ${name} at)
    if(at GREATER -1)
      math(EXPR at "${at} + 1")
      list(GET EMBED_REPLACE ${at} path)
    endif()
    list(APPEND pairs "${name}=${path}")
    list(APPEND deps ${path})
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  string(REPLACE ";" "|" pairs_arg "${pairs}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DFILES=${pairs_arg}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedShaders.cmake
    DEPENDS ${deps} ${PROJECT_SOURCE_DIR}/cmake/EmbedShaders.cmake
    COMMENT "Embedding shaders into ${target}" VERBATIM)
  add_library(${target} STATIC ${out})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden)
endfunction()

# quelvo_add_module(<target> <shader library>)
# The plug-in module from the shell objects, the core and the given embedded shaders.
function(quelvo_add_module target shaders)
  add_library(${target} MODULE $<TARGET_OBJECTS:quelvo_shell>)
  target_link_libraries(${target} PRIVATE quelvo_core ${shaders} ${CMAKE_DL_LIBS})
  set_target_properties(${target} PROPERTIES PREFIX "")
  if(WIN32)
    # wglGetProcAddress and wglGetCurrentContext live in opengl32.
    target_link_libraries(${target} PRIVATE opengl32)
    set_target_properties(${target} PROPERTIES SUFFIX ".dll")
    # Exactly plugMain and SetLogCallback, undecorated (x64 has one calling convention, so the
    # __stdcall of the declarations adds no @N suffix; the list keeps anything else out).
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/ffgl/exports.def)
  elseif(APPLE)
    # A loadable bundle (Quelvo.bundle/Contents/MacOS/Quelvo) with the Info.plist CMake writes
    # from these values; OpenGL is found at run time, so no framework is linked. Build both
    # architectures with -DCMAKE_OSX_ARCHITECTURES="arm64;x86_64".
    set_target_properties(${target} PROPERTIES BUNDLE ON BUNDLE_EXTENSION "bundle"
      MACOSX_BUNDLE_BUNDLE_NAME ${target}
      MACOSX_BUNDLE_GUI_IDENTIFIER "com.quelvo.${target}"
      MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
      MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION}
      MACOSX_BUNDLE_LONG_VERSION_STRING ${PROJECT_VERSION})
  endif()
endfunction()
