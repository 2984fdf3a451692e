ts_test_suite(game_tests DIRS game DEPS ts_game)
ts_test_suite(scene_tests DIRS scene DEPS ts_scene)
if(TARGET ts_app)
  # Host, runner and end-to-end tests; e2e scripts live beside their tests in tests/e2e.
  ts_test_suite(app_tests DIRS app e2e DEPS ts_app ts_promo_server)
  if(TARGET app_tests)
    target_compile_definitions(app_tests PRIVATE TS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_libraries(app_tests PRIVATE ts_monkey)  # the toddler monkey's checker
  endif()
endif()
if(TARGET ts_platform_sdl)
  # The web client and the promotion server, in-process on loopback.
  ts_test_suite(net_tests DIRS net DEPS ts_platform ts_platform_sdl ts_promo_server)
  if(TARGET net_tests)
    target_compile_definitions(net_tests PRIVATE TS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
  # The cross-promotion against the promotion server.
  ts_test_suite(promo_tests DIRS promo DEPS ts_game ts_platform_sdl ts_promo_server)
endif()
