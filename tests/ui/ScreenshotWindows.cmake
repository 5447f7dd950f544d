# The real main window with scripted devices, photographed by make-screenshot
# for docs/screenshot.png; and the states of the window and dialog that
# explain trouble, for the other pictures under docs/ (make-screenshot <tool>
# <out> <state>). Neither needs Qt Test, so that a build without the tests
# (BRENK_SCREENSHOT_WINDOWS) can make them for Windows too.
set(screenshot_sources ${CMAKE_CURRENT_LIST_DIR})
foreach(tool ui_screenshot_window:ScreenshotWindow.cpp ui_state_screenshot_window:StateScreenshotWindow.cpp)
    string(REPLACE ":" ";" parts ${tool})
    list(GET parts 0 name)
    list(GET parts 1 source)
    add_executable(${name} ${screenshot_sources}/${source} ${screenshot_sources}/UiTestSupport.h)
    target_include_directories(${name} PRIVATE ${screenshot_sources} ${screenshot_sources}/../support)
    target_link_libraries(${name} PRIVATE brenk_ui brenk_resources)
endforeach()
