# Sourced by the whole-process scripts: the layout they time and the median.

# n controls, each below the one before (one relation chain reaches them all):
# static texts, or the kinds given after n in turn.
layout() {
  local n=$1 i
  shift
  local kinds=("${@:-kStaticText}")
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<DialogBuilder><LayoutData><Name>Bench</Name><Title>Bench</Title></LayoutData><Controls>'
  for ((i = 0; i < n; i++)); do
    printf '<Control name="DialogBuilderControl" x="0" y="%d">' $((-20 * i))
    printf '<Parameter Name="__UUID">{00000000-0000-4000-8000-%012d}</Parameter>' "$i"
    ((i + 1 < n)) && printf '<Parameter Name="__BottomUUID">{00000000-0000-4000-8000-%012d}</Parameter>' $((i + 1))
    printf '<Parameter Name="type">%s</Parameter><Parameter Name="id">%d</Parameter>' "${kinds[i % ${#kinds[@]}]}" $((i + 4))
    printf '<Parameter Name="constName">kText%d</Parameter><Parameter Name="label">Text %d</Parameter></Control>\n' "$i" "$i"
  done
  echo '</Controls></DialogBuilder>'
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
