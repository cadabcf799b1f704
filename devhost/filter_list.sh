# The plug-in list for the scripts, as the build writes it from
# filters/filters.cmake into build/native/filters.txt (one plug-in a line,
# tab-separated: command, plug-in, folder, frei0r name, host name, keyframes).
# Source this file, then
#   load_filter_list FILE
# fills FILTERS (the command names in list order) and, by command name,
# PLUGIN_OF (Fl-HVAdjust), FREI0R_OF (tarvella_adjust), NAME_OF (HV Adjust)
# and KEYFRAMED (yes or no).
load_filter_list() {
  local file="$1" command plugin folder frei0r name keyframes
  if [ ! -f "$file" ]; then
    echo "no plug-in list at $file: build first (./tarvella build)" >&2
    return 1
  fi
  FILTERS=()
  declare -gA PLUGIN_OF=() FREI0R_OF=() NAME_OF=() KEYFRAMED=()
  while IFS=$'\t' read -r command plugin folder frei0r name keyframes; do
    case "$command" in '' | '#'*) continue ;; esac
    FILTERS+=("$command")
    PLUGIN_OF[$command]="$plugin"
    FREI0R_OF[$command]="tarvella_$frei0r"
    NAME_OF[$command]="$name"
    KEYFRAMED[$command]="$keyframes"
  done <"$file"
}
