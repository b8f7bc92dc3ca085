# The vocabulary: the data files of src/prompt/vocabulary, checked and written into a generated
# .cpp by cmake/embed_vocabulary.py. A bad row fails the build with its file, line and reason.
# The generator runs on the build machine, so the Windows cross-build uses it as it is.
find_package(Python3 3.9 COMPONENTS Interpreter REQUIRED)

# quelvo_generate_vocabulary(<variable>)
# Sets <variable> to the generated .cpp, made again whenever a data file changes.
function(quelvo_generate_vocabulary out_var)
  set(dir ${PROJECT_SOURCE_DIR}/src/prompt/vocabulary)
  set(inputs ${dir}/tag_keys.tsv ${dir}/lexicon.tsv ${dir}/idioms.tsv)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/quelvo_vocabulary.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/embed_vocabulary.py ${out} ${inputs}
    DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/cmake/embed_vocabulary.py
    COMMENT "Checking and embedding the vocabulary" VERBATIM)
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()
