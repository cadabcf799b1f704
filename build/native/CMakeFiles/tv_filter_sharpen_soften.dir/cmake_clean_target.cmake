file(REMOVE_RECURSE
  "libtv_filter_sharpen_soften.a"
)
