# The sound fixtures and the private PulseAudio server, shared by the sound tests and the sound
# benchmark; included from both, defined by whichever comes first.
if(NOT TARGET soundsupport)
  add_library(soundsupport STATIC
    ${CMAKE_CURRENT_LIST_DIR}/soundfixtures.cpp ${CMAKE_CURRENT_LIST_DIR}/soundfixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/pulsedaemon.cpp ${CMAKE_CURRENT_LIST_DIR}/pulsedaemon.h
    ${CMAKE_CURRENT_LIST_DIR}/childprocess.cpp ${CMAKE_CURRENT_LIST_DIR}/childprocess.h)
  target_link_libraries(soundsupport PUBLIC Qt6::Core)
  target_include_directories(soundsupport PUBLIC ${PROJECT_SOURCE_DIR})
endif()
