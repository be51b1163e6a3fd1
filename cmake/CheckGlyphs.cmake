# Remakes every *.glyphs source of FOLDER with TOOL into WORK and compares the
# result with the bitmap of the same name kept beside the source.
file(GLOB sources ${FOLDER}/*.glyphs)
if(NOT sources)
  message(FATAL_ERROR "no glyph sources in ${FOLDER}")
endif()
foreach(source ${sources})
  get_filename_component(name ${source} NAME_WE)
  execute_process(COMMAND ${TOOL} ${WORK}/${name}.bmp ${source} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source}: the glyph maker refused it")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name}.bmp ${FOLDER}/${name}.bmp
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${FOLDER}/${name}.bmp is not what ${name}.glyphs gives: remake it with "
                        "${TOOL} ${FOLDER}/${name}.bmp ${source}")
  endif()
endforeach()
