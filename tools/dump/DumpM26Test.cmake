# Runs the dump tool on kit-written M26, M26K and M26N logger files and checks the parser each names, its
# file-system version and that logger sequences with values were dumped.
file(MAKE_DIRECTORY "${OUT}")
foreach(sample "M26;336;UnitFileParserM26_ver336" "M26;316;UnitFileParserM26_ver316" "M26K;405;UnitFileParserM26K_ver405"
               "M26N;504;UnitFileParserM26N_ver504")
  list(GET sample 0 model)
  list(GET sample 1 version)
  list(GET sample 2 expected)
  execute_process(COMMAND "${DUMP}" --write-sample "${OUT}/sample-${model}-${version}.bin" ${model} ${version}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE json)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dump of the ${model} ${version} sample failed (${rc}): ${json}")
  endif()
  string(JSON parser GET "${json}" parser)
  string(JSON fsv GET "${json}" fileSysVer)
  string(JSON sequences LENGTH "${json}" sequences)
  if(NOT parser STREQUAL expected OR NOT fsv EQUAL version OR sequences LESS 4)
    message(FATAL_ERROR "unexpected dump of the ${model} ${version} sample: ${json}")
  endif()
  string(JSON records GET "${json}" sequences 0 records)
  if(NOT records EQUAL 20)
    message(FATAL_ERROR "the ${model} ${version} sample's first sequence has ${records} records: ${json}")
  endif()
endforeach()
