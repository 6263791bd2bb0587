# The Windows executable's resources: the application icon, the version block
# and the manifest, in platform/entry/windows/resources/. Include this file from the
# top-level CMakeLists.txt (resource compiling has to be switched on there);
# mirravel_windows_resources(TARGET) then builds them into TARGET. On other
# systems both do nothing.
if(WIN32)
  enable_language(RC)
endif()

function(mirravel_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  set(folder ${PROJECT_SOURCE_DIR}/platform/entry/windows/resources)
  target_sources(${target} PRIVATE ${folder}/Mirravel.rc)
  # The resource compiler finds the icon and the manifest beside Mirravel.rc,
  # but the build does not know it reads them: say so, so that a new icon is
  # built in.
  set_property(SOURCE ${folder}/Mirravel.rc TARGET_DIRECTORY ${target} PROPERTY
    COMPILE_DEFINITIONS
      MIRRAVEL_VERSION=${PROJECT_VERSION}
      MIRRAVEL_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
      MIRRAVEL_VERSION_MINOR=${PROJECT_VERSION_MINOR})
  set_property(SOURCE ${folder}/Mirravel.rc TARGET_DIRECTORY ${target} PROPERTY
    OBJECT_DEPENDS ${folder}/Mirravel.ico ${folder}/Mirravel.manifest)
endfunction()
