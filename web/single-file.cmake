# Makes the page into one file that works opened straight from a disk: the
# style sheets and scripts put inside it, and the program's script (with its
# WebAssembly inside) kept as text for the page to start its worker from.
# What only a served page has, its app manifest and its service worker, is
# left out, and its content security policy allows the scripts inside by
# their digests and the worker started from them.
#   cmake -DPAGE=folder -DPROGRAM=single-file-program.js -DOUTPUT=file.html -P single-file.cmake
include(${CMAKE_CURRENT_LIST_DIR}/digests.cmake)

function(read_inlined path out)
    file(READ "${path}" text)
    # Nothing inside may end the element it stands in.
    string(REPLACE "</script" "<\\/script" text "${text}")
    string(REPLACE "</style" "<\\/style" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${PAGE}/index.html" page)
# The served page's policy, and what is said of it, give way to this file's.
string(REGEX REPLACE "<!--[^>]*-->\n<meta http-equiv=\"Content-Security-Policy\" content=\"[^\"]*\">"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"@POLICY@\">" page "${page}")
string(REPLACE "<link rel=\"icon\" href=\"icon-192.png\">\n" "" page "${page}")
string(REPLACE "<script src=\"install.js\" defer></script>\n" "" page "${page}")
foreach(sheet xterm.css terminal.css)
    read_inlined("${PAGE}/${sheet}" text)
    string(REPLACE "<link rel=\"stylesheet\" href=\"${sheet}\">" "<style>\n${text}</style>" page "${page}")
endforeach()
read_inlined("${PROGRAM}" program)
# Every script index.html loads, in its order; program.js starts the
# program, from its script just before it. Scripts inside a page run where
# they stand, so those that wait for the page (defer) already stand at its
# end.
string(REGEX MATCHALL "<script src=\"[^\"]+\"( defer)?></script>" script_elements "${page}")
set(script_digests "")
foreach(script_element IN LISTS script_elements)
    string(REGEX REPLACE "<script src=\"([^\"]+)\"( defer)?></script>" "\\1" script "${script_element}")
    read_inlined("${PAGE}/${script}" text)
    sha256_base64("\n${text}" digest)
    string(APPEND script_digests " 'sha256-${digest}'")
    set(element "<script>\n${text}</script>")
    if(script STREQUAL "program.js")
        set(element "<script type=\"text/plain\" id=\"program\">\n${program}</script>\n${element}")
    endif()
    string(REPLACE "${script_element}" "${element}" page "${page}")
endforeach()
set(policy "default-src 'none'; script-src${script_digests} 'wasm-unsafe-eval'; worker-src blob:; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'")
string(REPLACE "@POLICY@" "${policy}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
