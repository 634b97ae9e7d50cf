# Run by CPack on the staged files of the Debian package: Debian names the
# licence "copyright", wants a changelog, and keeps manual pages compressed.
file(GLOB_RECURSE staged_licences "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/LICENSE")
foreach(licence IN LISTS staged_licences)
    get_filename_component(doc_dir "${licence}" DIRECTORY)
    file(RENAME "${licence}" "${doc_dir}/copyright")
    file(COPY_FILE "${CPACK_ALGEBRA_PRACTICE_CHANGELOG}" "${doc_dir}/changelog")
    execute_process(COMMAND gzip -9n "${doc_dir}/changelog" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE staged_manuals "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.6")
foreach(manual IN LISTS staged_manuals)
    execute_process(COMMAND gzip -9n "${manual}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
