# The demo program's commands and what they print, as the main job runs
# them: export, two imports into one empty project, an import into the demo
# project; then a cancelled request, a failing view builder and an unknown
# version.
#   cmake -DDEMO=path/to/kestrune_demo -DWORK=folder -P DemoProgram.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(archive "${WORK}/demo.bcf")

# run(<expected exit status> <output variable> args...)
function(run status out)
  execute_process(COMMAND "${DEMO}" ${ARGN}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL status)
    message(FATAL_ERROR "kestrune_demo ${ARGN}: status ${result}, not ${status}\n${output}${errors}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

function(expect text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "missing \"${pattern}\" in:\n${text}")
  endif()
endfunction()

run(0 out export --version 3.0 "${archive}")
expect("${out}" "usage: 1 3000\nresult: 0\n$")

run(0 out import "${archive}" "${archive}")
expect("${out}" "^usage: 0 3000\nrequest: pairs=4 ifc-project=yes\n")
expect("${out}" "pair: B.+rohaus S.+d\\|0\\$9GJWJuaHqveC0mNeB3C1\n")
expect("${out}" "created A1000000-0000-4000-8000-000000000001 2024-03-05T14:07:09Z comments=2 views=1 Wall too close to door\n")
expect("${out}" "created A1000000-0000-4000-8000-000000000003 2024-03-08T10:00:00Z comments=0 views=1 Check slab opening\n")
expect("${out}" "summary: created=4 updated=0 comments-added=3 views=3 entries=4\n")
expect("${out}" "summary: created=0 updated=4 comments-added=0 views=3 entries=4\nresult: 0\n$")

run(0 out import --into demo "${archive}")
expect("${out}" "request: pairs=3 ifc-project=yes\n")
expect("${out}" "summary: created=0 updated=3 comments-added=0 views=3 entries=4\nresult: 0\n$")

run(0 out import --cancel "${archive}" --export 3.0 "${WORK}/after-cancel.bcf")
expect("${out}" "summary: created=0 updated=0 comments-added=0 views=0 entries=0\nusage: 1 3000\nresult: 0\n$")

run(7 out import --mode 1 --view-result 7 "${archive}")
expect("${out}" "^usage: 0 3000\nsummary: created=0 updated=0 comments-added=0 views=0 entries=1\nresult: 7\n$")

run(165 out export --external-ids --version 1234 "${WORK}/never.bcf")
expect("${out}" "usage: 1 1234\nresult: -7003\n$")
if(EXISTS "${WORK}/never.bcf")
  message(FATAL_ERROR "an unknown version wrote an archive")
endif()
