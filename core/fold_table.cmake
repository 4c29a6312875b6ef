# The search's fold table, made from OpenCC's data and Unihan's variants at
# build time (make_fold_table.cpp says how): ly_fold_table(DIR) writes
# DIR/generated/fold_pairs.inc, which script_fold.cpp includes, and sets
# LY_OPENCC_DIR, where OpenCC's own data lies.
function(ly_fold_table dir)
    add_executable(make_fold_table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_fold_table.cpp)
    target_link_libraries(make_fold_table PRIVATE Qt6::Core PkgConfig::OpenCC)
    ly_program_habits(make_fold_table)
    find_file(LY_OPENCC_T2S t2s.json PATHS /usr/share/opencc REQUIRED NO_DEFAULT_PATH)
    find_file(LY_UNIHAN_VARIANTS Unihan_Variants.txt.bz2 PATHS /usr/share/unicode REQUIRED NO_DEFAULT_PATH)
    find_program(LY_BZIP2 bzip2 REQUIRED)
    add_custom_command(
        OUTPUT ${dir}/generated/fold_pairs.inc
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/generated
        COMMAND sh -c "'${LY_BZIP2}' -dc '${LY_UNIHAN_VARIANTS}' > '${dir}/Unihan_Variants.txt'"
        COMMAND make_fold_table ${LY_OPENCC_T2S} ${dir}/Unihan_Variants.txt ${dir}/generated/fold_pairs.inc
        DEPENDS make_fold_table ${LY_UNIHAN_VARIANTS} ${LY_OPENCC_T2S}
        VERBATIM)
    get_filename_component(opencc_dir ${LY_OPENCC_T2S} DIRECTORY)
    set(LY_OPENCC_DIR ${opencc_dir} PARENT_SCOPE)
endfunction()
