# The layers of the code: each is one static library made of the sources listed here, and
# DEPS lists exactly the layers whose headers it includes. A layer may only use layers that
# are declared before it, so the graph has no cycles; the LayerRule test checks every include
# of the source tree against this table and that every source file is listed.
#
#   ts_layer(NAME DIR folder [DEPS layer...] SOURCES file... [PROGRAMS file...])
#
# PROGRAMS are sources of the folder that belong to executables built from the layer.
function(ts_layer name)
  cmake_parse_arguments(L "" "DIR" "DEPS;SOURCES;PROGRAMS" ${ARGN})
  set(deps)
  foreach(d ${L_DEPS})
    if(NOT TARGET ts_${d})
      message(FATAL_ERROR "layer ${name} uses ${d}, which is not declared before it")
    endif()
    list(APPEND deps ts_${d})
  endforeach()
  list(TRANSFORM L_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/${L_DIR}/ OUTPUT_VARIABLE srcs)
  add_library(ts_${name} STATIC ${srcs})
  target_include_directories(ts_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(ts_${name} PUBLIC ${deps})
  string(REPLACE ";" "," deps_row "${L_DEPS}")
  set(files ${L_SOURCES} ${L_PROGRAMS})
  string(REPLACE ";" "," files_row "${files}")
  set_property(GLOBAL APPEND PROPERTY TS_LAYER_ROWS "${name}|${L_DIR}|${deps_row}|${files_row}")
endfunction()

# A header that only the listed folders (and its own) may include: the LayerRule test fails on
# any other include of it.
#
#   ts_private_header(HEADER path/to/header.h USERS folder...)
function(ts_private_header)
  cmake_parse_arguments(P "" "HEADER" "USERS" ${ARGN})
  string(REPLACE ";" "," users "${P_USERS}")
  set_property(GLOBAL APPEND PROPERTY TS_LAYER_ROWS "private|${P_HEADER}|${users}")
endfunction()

# Writes the table for the LayerRule test (once every layer is declared).
function(ts_write_layer_table file)
  get_property(rows GLOBAL PROPERTY TS_LAYER_ROWS)
  list(JOIN rows "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()

# The engine, without SDL.
ts_layer(platform DIR platform SOURCES
  ads/drawn_network.cpp ads/house_source.cpp ads/scripted_source.cpp
  anim/animator.cpp
  audio/audio.cpp audio/synth.cpp
  input/camera.cpp input/input.cpp input/pick.cpp
  log/log.cpp
  net/http.cpp net/image.cpp net/reachability.cpp net/records.cpp net/url.cpp
  physics/physics.cpp
  render/picture.cpp render/renderers.cpp render/sorting.cpp render/ui.cpp
  scene/component.cpp scene/math.cpp scene/frame.cpp scene/object.cpp scene/phase_list.cpp scene/screens.cpp scene/world.cpp
  store/store.cpp
  time/pause.cpp time/scheduler.cpp
  tween/easing.cpp tween/tween.cpp
  jobs/background.cpp
  open/opener.cpp)
# Addresses leave the game only through the parental gate, which owns the opener; the desktop
# host makes the system's opener and hands it to the gate.
ts_private_header(HEADER platform/open/opener.h USERS shell app)

# The web client's libraries stay private to the engine: game code sees only its own types.
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(ts_platform PRIVATE CURL::libcurl nlohmann_json::nlohmann_json)

# The game's logic, lowest first.
ts_layer(common DIR common DEPS platform SOURCES back_key.cpp carried_prop.cpp outbound_link.cpp rest_spot.cpp scene_util.cpp sound.cpp)
ts_layer(promo DIR promo DEPS platform common SOURCES icon_ad.cpp image_panel.cpp server_icon_ad.cpp ts_icon_ads.cpp)
ts_layer(ads DIR ads DEPS platform common promo SOURCES
  ad_creatives.cpp ad_policy.cpp ads_calling_script.cpp app_open_ad_manager.cpp concent_and_policy.cpp
  mob_ads_formats.cpp mob_ads_network.cpp rewarded_video.cpp)
ts_layer(shell DIR shell DEPS platform common ads promo SOURCES bg_sound_controller.cpp col_detect.cpp exit_boxes.cpp exit_dialog.cpp
  loading_script.cpp mainmenu.cpp parental_gate.cpp)
ts_layer(props DIR props DEPS platform common SOURCES ambient_props.cpp beach_props.cpp boat_anims.cpp cam_move.cpp fish_movement.cpp scenery_tap.cpp tap_button.cpp)
ts_layer(areas DIR areas DEPS platform common ads promo shell props SOURCES area_controllers.cpp beach_ops.cpp display_arrow.cpp underwater_ops.cpp)
ts_layer(effects DIR effects DEPS platform common areas SOURCES beach_collectable.cpp collectable.cpp collectables.cpp dress_up.cpp food_return.cpp)
ts_layer(objects DIR objects DEPS platform common props areas effects SOURCES
  beach_drop.cpp cleaning_drag.cpp entrance_drop.cpp obj_drags.cpp underwater_drop.cpp wardrobe_drop.cpp)
ts_layer(characters DIR characters DEPS platform common props areas SOURCES beach_release.cpp chrctr_drags.cpp face_expressions.cpp puppet.cpp touch_feedback.cpp)

# A member that overrides a family hook says so, so that a misspelt hook cannot compile.
foreach(l common ads promo shell props areas effects objects characters)
  target_compile_options(ts_${l} PRIVATE -Wsuggest-override)
endforeach()

# All of the game's logic, for the scene and the tests.
add_library(ts_game INTERFACE)
target_link_libraries(ts_game INTERFACE ts_common ts_ads ts_promo ts_shell ts_props ts_areas ts_effects
                      ts_objects ts_characters)

# The scene content.
ts_layer(scene DIR scene DEPS platform common ads promo shell props areas effects objects characters SOURCES
  ads_panels.cpp promo_panels.cpp
  area_kit.cpp art.cpp beach.cpp beach_art.cpp builder.cpp check.cpp garment_art.cpp garments.cpp check_areas.cpp check_garments.cpp check_characters.cpp check_content.cpp check_living.cpp
  beach_living.cpp
  beach_props.cpp beach_props_art.cpp
  check_kit.cpp check_props.cpp check_screens.cpp check_shell.cpp entrance.cpp entrance_art.cpp entrance_living.cpp game.cpp layout.cpp living_kit.cpp reactions.cpp scenery_reactions.cpp check_reactions.cpp check_press.cpp
  loading.cpp menu.cpp prop_kit.cpp rig.cpp rig_art.cpp scenery.cpp screens_art.cpp shell_panels.cpp sounds.cpp underwater.cpp underwater_art.cpp underwater_living.cpp wardrobe.cpp wardrobe_art.cpp wardrobe_displays.cpp)

# The scene's painter loops are optimised in every build type, so that debug and sanitizer runs
# of the tests, which build the scene many times, stay quick.
set_source_files_properties(${PROJECT_SOURCE_DIR}/scene/art.cpp PROPERTIES COMPILE_OPTIONS -O2)
