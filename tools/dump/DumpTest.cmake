# Runs the dump tool on a kit-written H51 file and on a file that is no instrument file, and checks
# the JSON it prints (string(JSON) parses it).
file(MAKE_DIRECTORY "${OUT}")

execute_process(COMMAND "${DUMP}" --write-sample "${OUT}/sample.h51" RESULT_VARIABLE rc OUTPUT_VARIABLE json)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dump of the sample failed (${rc}): ${json}")
endif()
string(JSON parser GET "${json}" parser)
string(JSON version GET "${json}" fileSysVer)
string(JSON sequences LENGTH "${json}" sequences)
string(JSON results LENGTH "${json}" results)
if(NOT parser STREQUAL "UnitFileParserH51_ver101" OR NOT version EQUAL 101 OR sequences LESS 1 OR results LESS 1)
  message(FATAL_ERROR "unexpected dump: ${json}")
endif()
# Every sequence names itself, counts its records and has its periods and first and last values.
math(EXPR last "${sequences} - 1")
set(summaryLevels 0)
foreach(i RANGE ${last})
  string(JSON records GET "${json}" sequences ${i} records)
  string(JSON name GET "${json}" sequences ${i} name)
  string(JSON periods LENGTH "${json}" sequences ${i} periods)
  string(JSON step GET "${json}" sequences ${i} periods 0 step_ms)
  string(JSON first GET "${json}" sequences ${i} first)
  string(JSON info GET "${json}" sequences ${i} seqInfo)
  if(records LESS 1 OR periods LESS 1 OR step LESS 1 OR name STREQUAL "" OR NOT info MATCHES "^03")
    message(FATAL_ERROR "sequence ${i} incomplete: ${json}")
  endif()
  if(name STREQUAL "Lpeak (SR)")
    string(JSON peak GET "${json}" sequences ${i} last Lpeak)
    if(summaryLevels EQUAL 0 AND NOT peak MATCHES "^61[.](3|29999)")
      message(FATAL_ERROR "profile 1's last summary peak is ${peak}, not 61.3")
    endif()
    math(EXPR summaryLevels "${summaryLevels} + 1")
  endif()
endforeach()
# The sample's fourth summary cycle of profile 1 holds the peak word 613 (61.3 dB).
if(NOT summaryLevels EQUAL 2)
  message(FATAL_ERROR "expected a summary peak sequence per profile: ${json}")
endif()

# Kit-written files of every H51, H53 and M24 version the kit writes: each dumps with the class of its
# version and holds sequences.
foreach(sample "H51;102;102" "H51;103;103" "H51;104;104" "H51;105;105" "H51;106;106" "H51;107;107"
               "H51;109;109" "H51;110;110" "H51;111;111" "H51;112;112" "H51;113;113" "H51;114;114"
               "H53;101;101" "H53;102;102" "H53;103;103" "H53;104;103" "H53;105;105" "H53;106;106"
               "M24;101;101" "M24;102;102" "M24;109;109" "M24;114;114" "M24;115;115" "M24;117;117")
  list(GET sample 0 model)
  list(GET sample 1 version)
  list(GET sample 2 class)
  execute_process(COMMAND "${DUMP}" --write-sample "${OUT}/sample-${model}-${version}.bin" ${model} ${version}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE json)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dump of the ${model} ${version} sample failed (${rc}): ${json}")
  endif()
  string(JSON parser GET "${json}" parser)
  string(JSON fileVersion GET "${json}" fileSysVer)
  string(JSON sequences LENGTH "${json}" sequences)
  if(NOT parser STREQUAL "UnitFileParser${model}_ver${class}" OR NOT fileVersion EQUAL version OR sequences LESS 1)
    message(FATAL_ERROR "unexpected dump of the ${model} ${version} sample: ${json}")
  endif()
endforeach()

# The H53 sample of 106 holds one speech transmission index measurement, filed as project "Hall A",
# area "North", source "Speaker 1", point "P7", number 0, with seven bands and the background noise.
execute_process(COMMAND "${DUMP}" --write-sample "${OUT}/sample-H53-stipa.bin" H53 106 OUTPUT_VARIABLE json)
string(JSON sti GET "${json}" stipa "Hall A" areas North "Speaker 1" P7 measurements 0 sti)
string(JSON bands LENGTH "${json}" stipa "Hall A" areas North "Speaker 1" P7 measurements 0 bands)
string(JSON noise LENGTH "${json}" stipa "Hall A" areas North "Speaker 1" P7 noise)
if(NOT sti MATCHES "^6[.]2" OR NOT bands EQUAL 7 OR NOT noise EQUAL 7)
  message(FATAL_ERROR "unexpected STIPA tree of the H53 sample: ${json}")
endif()

file(WRITE "${OUT}/bad.bin" "not an instrument file")
execute_process(COMMAND "${DUMP}" "${OUT}/bad.bin" RESULT_VARIABLE rc OUTPUT_VARIABLE json)
string(JSON error ERROR_VARIABLE parseError GET "${json}" error)
if(NOT rc EQUAL 1 OR parseError OR error STREQUAL "")
  message(FATAL_ERROR "the error path gave ${rc}: ${json}")
endif()
