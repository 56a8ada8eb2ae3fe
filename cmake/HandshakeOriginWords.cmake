# The words BUILD-INFO.txt gives a handshake value's origin: the project's own default,
# or a value configured for this build. Shared by BUILD-INFO.txt and the package's check.
function(handshake_origin_words out own)
  if(own)
    set(${out} "the project's own" PARENT_SCOPE)
  else()
    set(${out} "configured for this build" PARENT_SCOPE)
  endif()
endfunction()
