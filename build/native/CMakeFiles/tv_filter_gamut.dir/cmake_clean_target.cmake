file(REMOVE_RECURSE
  "libtv_filter_gamut.a"
)
