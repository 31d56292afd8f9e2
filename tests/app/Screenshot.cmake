# Plays a scene in a real window for a second and keeps a screenshot; a blank
# or missing picture fails. cmake -DGAME=... -DSCENE=N -DOUT=FILE.png -P Screenshot.cmake
file(REMOVE ${OUT})
execute_process(COMMAND ${GAME} --scene ${SCENE} --frames 60 --fixed-dt 0.0166667 --seed 3 --screenshot ${OUT}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scene ${SCENE} exited with ${rc}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "scene ${SCENE}: no screenshot was written")
endif()
file(SIZE ${OUT} size)
# A blank 1280 x 720 frame compresses to a few kilobytes; a cave scene does not.
if(size LESS 40000)
  message(FATAL_ERROR "scene ${SCENE}: the screenshot (${size} bytes) looks blank")
endif()
