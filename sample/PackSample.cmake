# Signs the sample's game code and packs its content: the application folders app (updatable mode,
# only the interface's own packages, which the manifest marks InApp) and app-full (package mode, every package inside) and the server root cdn.
# Inputs: PACK (hull-pack), GAME (the game code's shared object), SOURCE (sample/), OUT.
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}\n${output}")
  endif()
endfunction()

# The key pair is made once per build folder and kept there: the private key is never committed.
set(keys ${OUT}/keys)
if(NOT EXISTS ${keys}/code.key)
  file(MAKE_DIRECTORY ${keys})
  run(${PACK} keygen --private ${keys}/code.key --public ${keys}/code.pub)
endif()
file(READ ${keys}/code.pub public_key)
string(STRIP "${public_key}" public_key)

# The content as packed: the authored assets and the signed code package.
file(REMOVE_RECURSE ${OUT}/content)
file(COPY ${SOURCE}/content/Assets DESTINATION ${OUT}/content)
run(${PACK} sign --key ${keys}/code.key --in ${GAME}
    --out ${OUT}/content/Assets/BundleRes/HotFix/Scripts_HotFix.dll.bytes --name Scripts_HotFix)

# An application folder from sample/app, its public key and resource mode set.
function(make_app folder mode)
  file(REMOVE_RECURSE ${OUT}/${folder})
  file(COPY ${SOURCE}/app/ DESTINATION ${OUT}/${folder})
  file(READ ${SOURCE}/app/app.json app_json)
  string(JSON app_json SET "${app_json}" CodePublicKey "\"${public_key}\"")
  file(WRITE ${OUT}/${folder}/app.json "${app_json}\n")
  set(settings ${OUT}/${folder}/builtin/Config/UseResourceTypeConfig.json)
  file(READ ${settings} settings_json)
  string(JSON settings_json SET "${settings_json}" ResourceMode "\"${mode}\"")
  file(WRITE ${settings} "${settings_json}\n")
endfunction()
make_app(app Updatable)
make_app(app-full Package)

# Packed twice into the same server root: the packer's output depends on nothing but its input.
# The root is the build's own, made afresh: the packer refuses changed content (a rebuilt game
# code) under a resource version a server already publishes.
file(REMOVE_RECURSE ${OUT}/cdn)
set(manifest ${SOURCE}/content/manifest.json)
run(${PACK} --content ${OUT}/content --manifest ${manifest} --out ${OUT}/cdn --app ${OUT}/app --ship manifest)
run(${PACK} --content ${OUT}/content --manifest ${manifest} --out ${OUT}/cdn --app ${OUT}/app-full --ship all)

# The two start-up files beside the packed content.
file(READ ${manifest} manifest_json)
string(JSON platform GET "${manifest_json}" Platform)
string(JSON version GET "${manifest_json}" AppVersion)
file(COPY ${SOURCE}/content/startup/GameAppVersion.txt DESTINATION ${OUT}/cdn/${platform})
file(COPY ${SOURCE}/content/startup/GameInitConfig.txt DESTINATION ${OUT}/cdn/${platform}/${version})

file(TOUCH ${OUT}/packed.stamp)
