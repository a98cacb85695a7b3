# Renders every phrase of TABLE ("name<TAB>text" lines) into OUTPUT/name.wav with espeak-ng,
# its leading silence cut with SOX, then touches STAMP. Run with cmake -P at build time, so that nothing speaks at run time.
#
# Debian has only espeak-ng's own French voice. For children of four to seven it speaks slower
# than its 175 words a minute, leaves a short gap between words, and takes the softer,
# slightly higher female variant f3.
set(settings -v fr-fr+f3 -s 125 -g 6 -p 55 -a 130)

file(STRINGS ${TABLE} lines ENCODING UTF-8)
file(MAKE_DIRECTORY ${OUTPUT})
foreach(line IN LISTS lines)
    string(FIND "${line}" "\t" tab)
    string(SUBSTRING "${line}" 0 ${tab} name)
    math(EXPR start "${tab} + 1")
    string(SUBSTRING "${line}" ${start} -1 text)
    set(spoken ${OUTPUT}/${name}.espeak.wav)
    execute_process(COMMAND ${ESPEAK} ${settings} -w ${spoken} "${text}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "espeak-ng could not render ${name}: ${failed}")
    endif()
    # espeak-ng starts some phrases with tens of milliseconds of silence, heard as a late
    # voice: the file starts at its first sample above -40 dBFS.
    execute_process(COMMAND ${SOX} ${spoken} ${OUTPUT}/${name}.wav silence 1 0.0005 -40d
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "sox could not trim ${name}: ${failed}")
    endif()
    file(REMOVE ${spoken})
endforeach()
file(TOUCH ${STAMP})
