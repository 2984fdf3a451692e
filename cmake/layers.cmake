# The game's layers. Each subsystem folder is one static library; ts_layer() globs its sources.
# Subsystems of one layer may call each other (objects and effects do), which static libraries
# allow when both directions are declared.

function(ts_game_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    # A subsystem with no code yet still gets its target, so that others can name it.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(ts_${name} STATIC ${srcs})
  target_include_directories(ts_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(ts_${name} PUBLIC ${L_DEPS})
  set_target_properties(ts_${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
  # A member that overrides a family hook says so, so that a misspelt hook cannot compile.
  target_compile_options(ts_${name} PRIVATE -Wsuggest-override)
endfunction()

ts_game_layer(common DEPS ts_platform)
ts_game_layer(ads DEPS ts_common)
ts_game_layer(promo DEPS ts_common)
ts_game_layer(shell DEPS ts_common ts_ads ts_promo)
ts_game_layer(areas DEPS ts_common ts_shell)
ts_game_layer(props DEPS ts_common ts_areas)
ts_game_layer(effects DEPS ts_common ts_areas ts_props)
ts_game_layer(objects DEPS ts_common ts_areas ts_props ts_effects)
ts_game_layer(characters DEPS ts_common ts_areas ts_props ts_effects ts_objects)
# The two directions that the game's subsystems call each other in.
target_link_libraries(ts_effects PUBLIC ts_objects)
target_link_libraries(ts_areas PUBLIC ts_characters ts_objects)

# All of the game's logic, for the scene and the tests.
add_library(ts_game INTERFACE)
target_link_libraries(ts_game INTERFACE ts_common ts_ads ts_promo ts_shell ts_areas ts_props
                      ts_effects ts_objects ts_characters)

# The scene content.
ts_game_layer(scene DEPS ts_game)

# The scene's painter loops are optimised in every build type, so that debug and sanitizer runs
# of the tests, which build the scene many times, stay quick.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/scene/art.cpp PROPERTIES COMPILE_OPTIONS -O2)
