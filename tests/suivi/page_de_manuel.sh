#!/usr/bin/env bash
# The manual page of boulier-suivi: in French, with every option and exit code, and formatted by
# groff without a single warning.
# Usage: page_de_manuel.sh PAGE
set -euo pipefail
page=$1
avertissements=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
[ -z "$avertissements" ] || { echo "FAIL: groff warns: $avertissements" >&2; exit 1; }
texte=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
for attendu in "NOM" "boulier-suivi - suivi des élèves au jeu du boulier, pour l’enseignant" \
    "SYNOPSIS" "OPTIONS" "--csv FICHIER" "--table-csv FICHIER" "--pdf FICHIER" "--fiches DOSSIER" "--deux-periodes FICHIER" \
    "--premiere DATE..DATE" "--seconde DATE..DATE" \
    "--inscrire LISTE" "--niveau NOM=N" "--renommer ANCIEN=NOUVEAU" "--archiver NOM" \
    "--desarchiver NOM" "--nouvelle-annee" \
    "--since DATE" "--until DATE" "--classe NOM" "-h, --help" "--version" "CODE DE SORTIE" "FICHIERS" \
    "EXEMPLES" "VOIR AUSSI"; do
    grep -qF -- "$attendu" <<<"$texte" || { echo "FAIL: the page lacks: $attendu" >&2; exit 1; }
done
for anglais in "NAME" "SEE ALSO" "FILES" "EXIT STATUS" "EXAMPLES"; do
    if grep -qx -- "$anglais" <<<"$texte"; then
        echo "FAIL: an English heading: $anglais" >&2
        exit 1
    fi
done
echo "ok: the manual page of boulier-suivi"
