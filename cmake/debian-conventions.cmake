# Run by CPack on the staged files of the Debian package: Debian names the
# licence "copyright", wants a changelog, keeps manual pages compressed, and
# strips from programs the sections that only say how they were built.
file(GLOB_RECURSE staged_licences "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/LICENSE")
foreach(licence IN LISTS staged_licences)
    get_filename_component(doc_dir "${licence}" DIRECTORY)
    file(RENAME "${licence}" "${doc_dir}/copyright")
    file(COPY_FILE "${CPACK_ALGEBRA_PRACTICE_CHANGELOG}" "${doc_dir}/changelog")
    # The packaged mode must not depend on the checkout's.
    file(CHMOD "${doc_dir}/changelog" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    execute_process(COMMAND gzip -9n "${doc_dir}/changelog" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE staged_manuals "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.6")
foreach(manual IN LISTS staged_manuals)
    execute_process(COMMAND gzip -9n "${manual}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB staged_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS staged_programs)
    execute_process(COMMAND "${CPACK_ALGEBRA_PRACTICE_STRIP}" --remove-section=.comment
        --remove-section=.note "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
