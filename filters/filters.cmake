# The suite's plug-ins: the one list the builds, the tools, the scripts and
# the tests read. A new filter is its folder filters/FOLDER and a line here.
#
#   tarvella_plugin(COMMAND PLUGIN FOLDER FREI0R "HOST NAME" [KEYFRAMES])
#
# COMMAND    its name in ./tarvella's commands (render, setup, info, ...)
# PLUGIN     the .prm's name. Its resource script is FOLDER/PLUGIN.rc, and its
#            symbols take the name without "Fl-HV": for Fl-HVSkinDetail,
#            kSkinDetailFilter (FOLDER_definition.h), MakeSkinDetailDemoSettings
#            (FOLDER_presets.h) and, when keyframed, kSkinDetailKeyframeSpans
#            (FOLDER_keyframes.h).
# FOLDER     filters/FOLDER, built into the library tv_filter_FOLDER (two
#            plug-ins may share one).
# FREI0R     the frei0r plug-in tarvella_FREI0R, its parameters in
#            FOLDER/FREI0R_frei0r.cpp.
# HOST NAME  the name the editor lists (TEXT resource, keyframe description);
#            the filter definition gives the same name.
# KEYFRAMES  the editor may keyframe it: the PIPL resource is made from the
#            keyframe spans.
tarvella_plugin(adjust      Fl-HVAdjust     adjust         adjust      "HV Adjust"          KEYFRAMES)
tarvella_plugin(skin-detail Fl-HVSkinDetail skin_detail    skin_detail "HV Skin Detail")
tarvella_plugin(gamut       Fl-HVGamut      gamut          gamut       "HV Gamut Limit")
tarvella_plugin(bandwidth   Fl-HVBandwidth  bandwidth      bandwidth   "HV Bandwidth Limit" KEYFRAMES)
tarvella_plugin(sharpen     Fl-HVSharpen    sharpen_soften sharpen     "HV Sharpen"         KEYFRAMES)
tarvella_plugin(soften      Fl-HVSoften     sharpen_soften soften      "HV Soften"          KEYFRAMES)
tarvella_plugin(dropout     Fl-HVDropout    dropout        dropout     "HV Dropout"         KEYFRAMES)
