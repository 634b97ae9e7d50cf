# Makes the page's service worker from its source, with the name and digest
# of every file the page needs, and the release named by them.
#   cmake -DPAGE=folder -DSOURCE=service-worker.js -DOUTPUT=file -DFILES=a,b,c -P service-worker.cmake
include(${CMAKE_CURRENT_LIST_DIR}/digests.cmake)

string(REPLACE "," ";" FILES "${FILES}")
set(PAGE_FILES "")
set(named_digests "")
foreach(name IN LISTS FILES)
    file_sha256_base64("${PAGE}/${name}" digest)
    string(APPEND PAGE_FILES "    ['${name}', 'sha256-${digest}'],\n")
    string(APPEND named_digests "${name} ${digest}\n")
endforeach()
string(SHA256 RELEASE "${named_digests}")
string(SUBSTRING "${RELEASE}" 0 16 RELEASE)
file(READ "${SOURCE}" source)
# The list stands in a comment, so that the source is JavaScript too,
# however it is laid out.
string(REPLACE "/* the page's files */" "\n${PAGE_FILES}" source "${source}")
string(CONFIGURE "${source}" worker @ONLY)
file(WRITE "${OUTPUT}" "${worker}")
