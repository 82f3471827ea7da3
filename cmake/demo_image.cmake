# cmake -DKIND=... -DCHUNKS=n -DOUTPUT=file -P demo_image.cmake
# Writes a code image for the emulated drives: CHUNKS chunks of 32768 bytes
# (the download's chunk length), each 512 text lines of 64 bytes that name
# the image and the chunk. The emulated families take any whole chunks; the
# text only tells a reader what the file is.
foreach(variable KIND CHUNKS OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "demo_image.cmake needs -D${variable}=")
  endif()
endforeach()
set(image "")
math(EXPR last "${CHUNKS} - 1")
foreach(chunk RANGE ${last})
  string(LENGTH "ZEPHALIN emulated drive ${KIND}, chunk ${chunk}" length)
  math(EXPR padding "63 - ${length}")
  string(REPEAT "." ${padding} dots)
  string(REPEAT "ZEPHALIN emulated drive ${KIND}, chunk ${chunk}${dots}\n" 512 lines)
  string(APPEND image "${lines}")
endforeach()
file(WRITE "${OUTPUT}" "${image}")
