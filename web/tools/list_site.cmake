# Writes SITE/site.json, the list of the site's files that the service worker stores for offline use.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files site.json)
list(SORT files)
list(TRANSFORM files PREPEND "\"")
list(TRANSFORM files APPEND "\"")
list(JOIN files ",\n    " listed)
file(WRITE ${SITE}/site.json "{\n  \"files\": [\n    ${listed}\n  ]\n}\n")
