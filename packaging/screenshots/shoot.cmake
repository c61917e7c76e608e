# shoot.cmake: one screenshot of the desktop metadata. Plays SCRIPT with KXPLAY in a folder of
# its own holding a copy of the data set DATA (the script's saves land there), then enlarges
# the shot the script writes, screenshot.png, to WIDTH x HEIGHT with SCALER into OUT.
# kxplay has a state folder of its own in the build, too: a board the builder's own board kept
# is never offered to the script (which would end it), nor noted there as offered.
get_filename_component(name ${OUT} NAME_WE)
get_filename_component(outdir ${OUT} DIRECTORY)
get_filename_component(outdir ${outdir} ABSOLUTE) # XDG_STATE_HOME is taken only when absolute
set(work ${outdir}/work-${name})
set(state ${outdir}/state-${name})
file(REMOVE_RECURSE ${work} ${state})
file(GLOB data ${DATA}/*)
file(COPY ${data} DESTINATION ${work})
set(ENV{XDG_STATE_HOME} ${state})
execute_process(COMMAND ${EMULATOR} ${KXPLAY} ${SCRIPT} WORKING_DIRECTORY ${work} RESULT_VARIABLE played
  OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT played EQUAL 0 OR NOT EXISTS ${work}/screenshot.png)
  message(FATAL_ERROR "${SCRIPT}: kxplay ended with ${played}, no screenshot.png: ${said}")
endif()
execute_process(COMMAND ${EMULATOR} ${SCALER} ${work}/screenshot.png ${OUT} ${WIDTH} ${HEIGHT} RESULT_VARIABLE scaled)
if(NOT scaled EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: the shot could not be enlarged")
endif()
file(REMOVE_RECURSE ${work} ${state})
